#pragma once
// The one loop every side of a streaming math row runs: out of line and on a 64-byte boundary,
// so that the timed loop has the same shape and the same place within the instruction fetch
// blocks on every side, whatever the link puts around it. Inlined into its caller, each timed
// call was a copy of its own at an offset of the link's choosing, and the same instructions
// measured from 0.85 to 1.19 ns a point.

#include <cstddef>

namespace bench {

// results[i] := form(inputs[i]...) for every case. The form is taken by value, with its matrix
// inside if it has one: a copy of the loop's own, which the stores to results cannot change, so
// it stays in registers.
template <class Result, class Form, class... Inputs>
[[gnu::noinline, gnu::aligned(64)]] void computeEachCase(Result* results, std::size_t count, Form form, const Inputs*... inputs)
{
    for (std::size_t i = 0; i < count; ++i)
        results[i] = form(inputs[i]...);
}

} // namespace bench
