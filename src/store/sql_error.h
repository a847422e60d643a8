#pragma once

#include <QString>
#include <stdexcept>

namespace vorda {

// A statement or a connection of the SQLite layer failed. The text names what was
// being done and SQLite's own message; it never carries a bound value.
class SqlError : public std::runtime_error
{
public:
    SqlError(const QString &text, int code)
        : std::runtime_error(text.toStdString())
        , m_code(code)
    {
    }
    [[nodiscard]] int code() const
    {
        return m_code;
    }

private:
    int m_code;
};

} // namespace vorda
