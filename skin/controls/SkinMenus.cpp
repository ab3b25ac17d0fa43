/*
 * Keeps the one menus object in use: the do-nothing base class from first use, until the setter
 * replaces it.
 */
#include "skin/controls/SkinMenus.h"

namespace skin {

namespace {

std::unique_ptr<SkinMenus>& installed()
{
    static std::unique_ptr<SkinMenus> menus = std::make_unique<SkinMenus>();
    return menus;
}

} // namespace

SkinMenus& skinMenus()
{
    return *installed();
}

void setSkinMenus(std::unique_ptr<SkinMenus> menus)
{
    installed() = menus ? std::move(menus) : std::make_unique<SkinMenus>();
}

} // namespace skin
