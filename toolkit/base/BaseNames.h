#pragma once
// The words component streams store, kept in one place: the signature of the binary form,
// the keywords of the text form, and the identifiers that have value types of their own.
// Class names are defined beside their classes.

#include <string_view>

namespace tk::names {

// The first four bytes of a binary component stream.
inline constexpr std::string_view streamSignature = "TPF0";

// Keywords of the text form.
inline constexpr std::string_view objectKeyword = "object";
inline constexpr std::string_view inheritedKeyword = "inherited";
inline constexpr std::string_view inlineKeyword = "inline";
inline constexpr std::string_view endKeyword = "end";
inline constexpr std::string_view itemKeyword = "item";

// Identifiers stored as value types rather than as names.
inline constexpr std::string_view falseIdent = "False";
inline constexpr std::string_view trueIdent = "True";
inline constexpr std::string_view nilIdent = "nil";
inline constexpr std::string_view nullIdent = "Null";

} // namespace tk::names
