#pragma once
// The scene of the 3D view as the window stores it: the camera and its backdrop sprite, the
// light, the pivot that holds the model, the power unit, the four mounts and the nine load
// arrows, each with its position, size, colours and visibility.

namespace app {

class PlaceholderScene;

void buildMountScene(PlaceholderScene& scene);

} // namespace app
