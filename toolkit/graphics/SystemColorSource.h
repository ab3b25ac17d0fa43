#pragma once
// System colours with a replaceable source. While a source is installed, tk::systemColor and
// tk::colorToRgb answer the colours it redirects, so the toolkit's own painting follows a
// loaded skin; indexes it leaves alone keep the system's value. At most one source serves at
// a time. The controls the system draws by itself do not ask here. User-interface thread only.

#include "toolkit/graphics/Color.h"

#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {

class SystemColorSource {
public:
    virtual ~SystemColorSource() = default;
    // The colour for a system colour index, or nullopt for the system's own. An answer that
    // is itself a system-colour reference is resolved with the system's value.
    virtual std::optional<Color> systemColor(int index) const = 0;
};

// Installs source when none serves (or it serves already) and returns true; a null source or
// another one serving returns false and changes nothing.
bool installSystemColorSource(SystemColorSource* source);
// Removes source when it serves, freeing the brushes made for its colours; otherwise nothing.
void removeSystemColorSource(const SystemColorSource* source);
SystemColorSource* systemColorSource();

// The system's own colour for an index, never redirected.
Color realSystemColor(int index);

#ifdef _WIN32
// A solid brush of the system colour index, which the caller must not delete: the system's
// own brush, or while a source redirects the index, one brush per index kept until the
// colour changes or the source is removed.
HBRUSH systemColorBrush(int index);
#endif

// Frees the brushes made for redirected colours (nothing to do without a desktop).
void releaseSystemColorBrushes();

} // namespace tk
