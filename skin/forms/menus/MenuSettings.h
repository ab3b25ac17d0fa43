#pragma once
// How the skinned menus a form controller opens look and size themselves.

namespace skin {

struct MenuSettings {
    // The levels are translucent at alphaBlendValue; with alphaBlendAnimation the first
    // level fades in.
    bool alphaBlend = false;
    bool alphaBlendAnimation = false;
    int alphaBlendValue = 200;
    // Items shown at once before a level scrolls; 0 for no limit.
    int maxItemsInWindow = 0;
    // The height of every item of the default look, and of skinned items without useSkinSize.
    int defaultItemHeight = 20;
    // Skinned items take the skin's font, and are as tall as the skin's item picture.
    bool useSkinFont = true;
    bool useSkinSize = true;
};

} // namespace skin
