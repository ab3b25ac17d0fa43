#pragma once
// The text form of component streams, and conversions both ways:
//
//   object Form1: TForm1
//     Caption = 'Mount '#1040' loads'
//     Font.Style = [fsBold]
//     Items.Strings = (
//       'first'
//       'second')
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// Strings quote printable ASCII in '...' and write other characters as #code; long
// strings continue with '+'. Floats carry a suffix for Single (s), Currency (c) and Date
// (d); binary data is hex in { }; collections are < item ... end >. Text is UTF-8.

#include <string>
#include <string_view>

namespace tk {

class Component;
class Stream;

// Reads one binary component stream (with its signature) and writes its text.
void objectBinaryToText(Stream& input, Stream& output);
// Parses the text of one component and writes the binary stream. Bad text throws
// ParserError naming the stream and line; nothing is assumed about classes.
void objectTextToBinary(Stream& input, Stream& output);

std::string componentToText(Component& root);
// Reads a component stream in either form (binary streams start with "TPF0", after a
// resource header when there is one, see ResourceHeader.h) into
// `root`, or into a new root of the stored class when `root` is null.
Component* readComponentStream(Stream& input, Component* root);
Component* componentFromText(std::string_view text, Component* root);

} // namespace tk
