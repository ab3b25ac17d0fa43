#pragma once
// Every letter of the Russian alphabet, capital then small, for the tests that show text on
// the screen and read it back.

#include <string>

namespace testsupport {

inline const std::wstring russianAlphabet = L"АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя";

} // namespace testsupport
