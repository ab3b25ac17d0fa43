#pragma once

#include "toolkit/graphics/Graphic.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class ClassInfo;

struct PictureFormat {
    std::string extension; // without the dot, lower case
    std::string description;
    const ClassInfo* graphicClass = nullptr;

    std::unique_ptr<Graphic> create() const;
};

// The registry of picture formats, in registration order: bitmaps, JPEG and PNG come
// registered; more can be added.
class PictureFormats {
public:
    static void add(PictureFormat format);
    static const std::vector<PictureFormat>& all();
    // The format for a file extension, with or without its leading dot, in any case.
    static const PictureFormat* findByExtension(std::string_view extension);
    static const PictureFormat* findByClassName(std::string_view className);

private:
    static std::vector<PictureFormat>& registry();
};

} // namespace tk
