// Random texts, separators, measured sizes and hint pictures through the hint's separator
// replacement, measuring with its corner fixes and placement: the replacement ends and leaves
// no separator behind, the window's sides stay in 0..32767, and a skinned window that is not
// at the size limit never has crossing corner points.

#include "skin/forms/hints/HintLayout.h"

#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The fuzzer's bytes, also as text.
class Input : public testsupport::fuzz::Input {
public:
    using testsupport::fuzz::Input::Input;
    // Characters from a small alphabet (so that separators recur) or any 16-bit unit.
    std::wstring text(size_t length, bool anyUnit)
    {
        // Indexed by the unit modulo 6, so unit 7 picks '@'. Both break characters are in the set,
        // which lets separators made of line breaks come up too.
        static constexpr wchar_t alphabet[] = { L'a', L'@', L'\n', L'\r', L'Ж', L'-' };
        std::wstring result;
        for (size_t i = 0; i < length; ++i) {
            const int unit = byte() | byte() << 8;
            result += anyUnit ? static_cast<wchar_t>(unit) : alphabet[unit % std::size(alphabet)];
        }
        return result;
    }
};

// Counts the separators in the original text independently and holds the result's length against
// that count.
void checkReplacement(const std::wstring& text, const std::wstring& separator)
{
    const std::wstring result = skin::replaceLineSeparators(text, separator);
    // The return also keeps the counting loop below from running forever: a search for an empty
    // string succeeds at the same place each time.
    if (separator.empty()) {
        check(result == text);
        return;
    }
    size_t count = 0;
    // The search resumes after the whole match, so occurrences do not overlap: "@@@" holds "@@"
    // once.
    for (size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, at + separator.size()))
        ++count;
    // Each separator gives way to a two-character break: "a@b" becomes 3 - 1 + 2 = 4 characters
    // long.
    check(result.size() == text.size() - count * separator.size() + 2 * count);
    // A separator with a break character in it can recur in the inserted breaks, as "\n" does in
    // "\n\r", so only other separators must be gone.
    if (separator.find_first_of(L"\r\n") == std::wstring::npos)
        check(result.find(separator) == std::wstring::npos);
}

void checkFrame(const skin::HintFrame& frame, const skin::HintPicture* picture, bool small)
{
    check(frame.size.width >= 0 && frame.size.width <= 32767);
    check(frame.size.height >= 0 && frame.size.height <= 32767);
    if (!picture || !small || frame.size.width == 32767 || frame.size.height == 32767)
        return;
    check(frame.leftTop.x <= frame.rightTop.x);
    check(frame.leftBottom.x <= frame.rightBottom.x);
    check(frame.leftTop.y <= frame.leftBottom.y);
    check(frame.rightTop.y <= frame.rightBottom.y);
    // The client area keeps the picture's distance to the right edge, with a negative picture
    // width counted as 0. A 60 wide picture with its client right at 48, stretched to 125, gives
    // 113 - 48 = 125 - 60. The 64-bit sums cannot overflow.
    check(std::int64_t(frame.clientRect.right) - picture->clientRect.right
        == std::int64_t(frame.size.width) - std::max(picture->size.width, 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const bool wide = flags & 1;
    skin::HintContent content;
    content.titleAndImage = flags & 2;
    content.hasTitle = flags & 4;
    content.hasImage = flags & 8;
    content.text = { in.number(wide), in.number(wide) };
    content.title = { in.number(wide), in.number(wide) };
    content.image = { in.number(wide), in.number(wide) };
    skin::HintPicture picture;
    picture.size = { in.number(wide), in.number(wide) };
    picture.clientRect = { in.number(wide), in.number(wide), in.number(wide), in.number(wide) };
    picture.leftTop = { in.number(wide), in.number(wide) };
    picture.rightTop = { in.number(wide), in.number(wide) };
    picture.leftBottom = { in.number(wide), in.number(wide) };
    picture.rightBottom = { in.number(wide), in.number(wide) };

    // The picture's numbers are read even when it goes unused, so this flag does not shift which
    // bytes feed the later values.
    const skin::HintPicture* used = (flags & 16) ? &picture : nullptr;
    const skin::HintFrame frame = skin::measureHint(content, used);
    checkFrame(frame, used, !wide);

    const tk::Rect anchor { in.number(wide), in.number(wide), in.number(wide), in.number(wide) };
    const tk::Point at = skin::hintPositionAtRect(anchor, frame.size, flags & 32);
    const tk::Rect limit { in.number(wide), in.number(wide), in.number(wide), in.number(wide) };
    const tk::Rect kept = skin::keepHintOnScreen(tk::Rect::sized(at.x, at.y, frame.size.width, frame.size.height), limit);
    // The window may be moved to fit the limit but must keep its size.
    check(kept.wideWidth() == frame.size.width && kept.wideHeight() == frame.size.height);

    // The length is 0 to 3, so empty separators occur as well. The text takes the same alphabet
    // flag, which makes matches likely with the small alphabet.
    const std::wstring separator = in.text(in.byte() % 4, flags & 64);
    const std::wstring text = in.text(in.byte(), flags & 64);
    checkReplacement(text, separator);
    return 0;
}
