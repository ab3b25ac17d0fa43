#pragma once
// Every name that the data layer reads from or writes into text and files it does not own:
// the keys and values of connection strings, the providers it serves and the table that
// holds a database's password record. Class names are defined beside their classes.

#include <array>
#include <string_view>

namespace tk::data::names {

// Connection-string keys, compared without regard to ASCII case.
inline constexpr std::string_view providerKey = "Provider";
inline constexpr std::string_view dataSourceKey = "Data Source";
inline constexpr std::string_view modeKey = "Mode";
inline constexpr std::string_view persistSecurityInfoKey = "Persist Security Info";
inline constexpr std::string_view databasePasswordKey = "Jet OLEDB:Database Password";

inline constexpr std::string_view trueValue = "True";
inline constexpr std::string_view falseValue = "False";

// Providers the connection serves; all of them open an SQLite database file. The first is
// the name desktop database applications put into their connection strings.
inline constexpr std::array<std::string_view, 2> providers { "Microsoft.Jet.OLEDB.4.0", "SQLite" };

// Flags of the Mode value, separated by '|'.
inline constexpr std::string_view modeRead = "Read";
inline constexpr std::string_view modeWrite = "Write";
inline constexpr std::string_view modeReadWrite = "ReadWrite";
inline constexpr std::array<std::string_view, 4> modeShareFlags {
    "Share Deny None", "Share Deny Read", "Share Deny Write", "Share Exclusive"
};

// The password record: one row with the salt, the iteration count and the derived key.
inline constexpr std::string_view passwordTable = "DatabasePassword";
inline constexpr std::string_view passwordSaltColumn = "Salt";
inline constexpr std::string_view passwordIterationsColumn = "Iterations";
inline constexpr std::string_view passwordHashColumn = "Hash";

} // namespace tk::data::names
