#pragma once
// A parsed connection string: "Key=Value" parts separated by ';'. Values may be quoted with
// '"' or '\'' (a doubled quote stands for one) so that they can hold ';'. Unknown keys are
// ignored; a part that cannot be read is an error that names it. The toolkit's programs and
// tests write the text of a database's connection string only through forDatabase().

#include <string>
#include <string_view>

namespace tk::data {

enum class AccessMode { Read, Write, ReadWrite };

class ConnectionString {
public:
    // Throws tk::Exception naming the malformed part.
    static ConnectionString parse(std::string_view text);
    // The text that opens the database file at `path` for reading and writing, shared, with
    // `password`. Values that need it are quoted, so parse() gives both back unchanged.
    static std::string forDatabase(std::string_view path, std::string_view password);

    const std::string& provider() const { return m_provider; }
    const std::string& dataSource() const { return m_dataSource; }
    AccessMode mode() const { return m_mode; }
    bool persistSecurityInfo() const { return m_persistSecurityInfo; }
    bool hasPassword() const { return m_hasPassword; }
    const std::string& password() const { return m_password; }

private:
    void assign(std::string_view key, std::string value);

    std::string m_provider;
    std::string m_dataSource;
    AccessMode m_mode { AccessMode::ReadWrite };
    bool m_persistSecurityInfo { false };
    bool m_hasPassword { false };
    std::string m_password;
};

} // namespace tk::data
