#pragma once
// What the data-bound controls' sweep shares between its files.

#include "toolkit/data/controls/DataGrid.h"

#include "Scene.h"
#include "Sweep.h"

namespace tk::sweep {

// A data-bound control in the panel on a data source of the form, which a handler may delete
// as well.
void placeBound(Scene& scene, const ClassInfo& info);

inline data::DataGrid& raiserGrid(Scene& scene)
{
    return scene.raiserAs<data::DataGrid>();
}

// The grid focused, with its editor open over the selected cell and the focus in it.
void openEditor(Scene& scene);

// The grid's ways and its editor's (GridWays.cpp).
void addGridWays(Sweep& sweep);

} // namespace tk::sweep
