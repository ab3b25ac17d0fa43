#pragma once
// The slider's arithmetic: values and thumb offsets, page jumps, the layout of ruler, thumb
// and tick band, the pieces the default ruler is tiled from, and the ticks. Portable.
//
// Every position keeps a 6-pixel margin between the control's edge and the ruler. Range
// arithmetic runs in 64 bits or double and is clamped afterwards, so that extreme ranges
// neither overflow nor divide by zero.

#include "toolkit/base/Rect.h"

#include <cstdint>
#include <vector>

namespace skin {

enum class SliderOrientation { Horizontal, Vertical };
enum class JumpMode { None, Home, End, Next, Prior };

inline constexpr int sliderMargin = 6;

struct SliderRange {
    int minValue = 0;
    int maxValue = 100;
    int increment = 10;
    // Without smooth movement a dragged value snaps to the multiples of increment.
    bool smooth = true;
};

// What the value and offset conversions need of the layout.
struct SliderTrack {
    SliderOrientation orientation = SliderOrientation::Horizontal;
    int height = 0;         // the control's height (vertical sliders grow upwards)
    int rulerLength = 0;    // the thumb's travel in pixels
    int thumbHeight = 0;    // the thumb's height (vertical sliders)
};

// The thumb's start along the slider for a value; a zero span gives the first position.
int valueToOffset(const SliderRange& range, const SliderTrack& track, int value);
// The value at a thumb start; a zero span or a ruler too short for the thumb gives minValue.
int offsetToValue(const SliderRange& range, const SliderTrack& track, int offset);
// A thumb start moved onto the position of the value it stands for.
int snapThumbOffset(const SliderRange& range, const SliderTrack& track, int offset);

// The value a jump leads to from value; None leaves it. Next and Prior step on the grid of
// the multiples of increment counted from 0, rounding half to even.
int jumpTarget(const SliderRange& range, int value, JumpMode mode);

// The jump direction of a point relative to the thumb.
JumpMode hitKind(SliderOrientation orientation, const tk::Rect& thumb, tk::Point point);

// Whether an edge size fits a default ruler image of the given length.
bool edgeSizeAccepted(int edgeSize, int rulerImageLength);

struct SliderLayoutInput {
    SliderOrientation orientation = SliderOrientation::Horizontal;
    int width = 0;
    int height = 0;
    tk::Size ruler;            // the built ruler
    tk::Size horizontalThumb;  // whole image, all states side by side
    tk::Size verticalThumb;
    int states = 1;            // states in the thumb image in use
    int numThumbStates = 1;    // states of the default thumb bitmaps
};

struct SliderLayout {
    tk::Rect thumb;
    tk::Point rulerOrigin;
    tk::Rect pointsRect;
};

SliderLayout layoutSlider(const SliderLayoutInput& input);

// The default ruler's length along the slider (never negative).
int defaultRulerLength(SliderOrientation orientation, int width, int height);

// One copy of a part of the ruler image into the ruler, along the slider.
struct RulerPiece {
    int destination = 0;
    int source = 0;
    int length = 0;
    bool operator==(const RulerPiece&) const = default;
};

// The pieces that make a ruler of `length` from an image `imageLength` long, keeping `edge`
// pixels unchanged at both ends and repeating the middle. An image with no middle part is
// copied once, untiled. Pieces never reach past the ruler or the image.
std::vector<RulerPiece> defaultRulerPieces(int length, int imageLength, int edge);

struct SliderTick {
    int value = 0;
    int offset = 0;    // the thumb start of the value
    bool extreme = false;
    bool operator==(const SliderTick&) const = default;
};

// The ticks every `step` from minValue to maxValue, thinned to multiples of the step until
// they stand at least 4 px apart (or a single gap fills the ruler); the last one is at
// maxValue. A step of 0 or less gives none.
std::vector<SliderTick> sliderTicks(const SliderRange& range, const SliderTrack& track, int step);

} // namespace skin
