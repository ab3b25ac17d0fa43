/*
 * Keeps the menus that the controls reach; a null argument brings back the do-nothing base class,
 * so the reference stays valid.
 */
#include "skin/controls/SkinMenusSeam.h"

namespace skin {

namespace {

std::unique_ptr<SkinMenus>& installedMenus()
{
    static std::unique_ptr<SkinMenus> menus = std::make_unique<SkinMenus>();
    return menus;
}

} // namespace

SkinMenus& skinMenus()
{
    return *installedMenus();
}

void setSkinMenus(std::unique_ptr<SkinMenus> menus)
{
    installedMenus() = menus ? std::move(menus) : std::make_unique<SkinMenus>();
}

} // namespace skin
