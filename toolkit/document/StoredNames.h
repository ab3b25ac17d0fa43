#pragma once

#include "toolkit/document/Formatting.h"

#include <string_view>

// The names that a .docx file stores: its parts, their content types and relationships, and
// the values that stand for the formatting enumerations. All of them are kept here.
namespace tk::doc::names {

inline constexpr std::string_view contentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view packageRelationshipsPart = "_rels/.rels";
// The document and what it refers to lie in this folder; its relationships name them
// relative to it.
inline constexpr std::string_view wordFolder = "word/";
inline constexpr std::string_view documentFile = "document.xml";
inline constexpr std::string_view documentRelationshipsPart = "word/_rels/document.xml.rels";
inline constexpr std::string_view stylesFile = "styles.xml";
inline constexpr std::string_view settingsFile = "settings.xml";
// Pictures are media/image<N>.png.
inline constexpr std::string_view mediaFolder = "media/";
inline constexpr std::string_view pictureExtension = "png";

inline constexpr std::string_view documentContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view stylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr std::string_view settingsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr std::string_view relationshipsContentType = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view pictureContentType = "image/png";

inline constexpr std::string_view officeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view stylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view settingsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view imageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

std::string_view storedName(Alignment alignment);
std::string_view storedName(Orientation orientation);
std::string_view storedName(Underline underline);

} // namespace tk::doc::names
