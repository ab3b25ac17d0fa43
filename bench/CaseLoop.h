#pragma once
// The one loop every side of a streaming row runs, out of line, at four placements within
// a 64-byte block. On this processor a short loop takes three or four cycles a case depending
// on where its instructions fall in the 64-byte blocks the instruction cache delivers: the same
// instructions measured from 0.85 to 1.19 ns a point, moved only by the link. Each side is timed
// at every placement and keeps its best, so that no side gains or loses by where its loop falls.

#include <cstddef>

namespace bench {

inline constexpr int loopPlacements = 4;

// results[i] := form(inputs[i]...) for every case, one case a turn: the loop is neither
// vectorised nor unrolled (interleave(disable) stops only the vectoriser's interleaving, not the
// unroller, which otherwise unrolls a short body such as one conversion instruction fourfold), so
// that no side gets wide or unrolled code another does not get. It is padded by about padding
// bytes from the function's 64-byte start. The form is taken by value, with its matrix inside if
// it has one: a copy of the loop's own, which the stores to results cannot change, so it stays in
// registers.
template <int padding, class Result, class Form, class... Inputs>
[[gnu::noinline, gnu::aligned(64)]] void computeEachCaseAt(Result* results, std::size_t count, Form form, const Inputs*... inputs)
{
    asm volatile(".fill %c0, 1, 0x90" : : "i"(padding));
    _Pragma("clang loop vectorize(disable) interleave(disable) unroll(disable)")
    for (std::size_t i = 0; i < count; ++i)
        results[i] = form(inputs[i]...);
}

// The loop at the given placement, 0 to loopPlacements - 1, each 16 bytes further on.
template <class Result, class Form, class... Inputs>
void computeEachCase(int placement, Result* results, std::size_t count, const Form& form, const Inputs*... inputs)
{
    switch (placement) {
    case 0: return computeEachCaseAt<0>(results, count, form, inputs...);
    case 1: return computeEachCaseAt<16>(results, count, form, inputs...);
    case 2: return computeEachCaseAt<32>(results, count, form, inputs...);
    default: return computeEachCaseAt<48>(results, count, form, inputs...);
    }
}

} // namespace bench
