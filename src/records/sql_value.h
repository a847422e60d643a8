#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <variant>

namespace vorda {

// One SQLite value with its storage class kept: an integer 1 and a real 1.0 are
// different values here, as they are in the database.
class SqlValue
{
public:
    enum class StorageClass { null, integer, real, text, blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t)
    {
    }
    static SqlValue integer(qint64 v)
    {
        SqlValue s;
        s.m_value = v;
        return s;
    }
    static SqlValue real(double v)
    {
        SqlValue s;
        s.m_value = v;
        return s;
    }
    static SqlValue text(QString v)
    {
        SqlValue s;
        s.m_value = std::move(v);
        return s;
    }
    static SqlValue blob(QByteArray v)
    {
        SqlValue s;
        s.m_value = std::move(v);
        return s;
    }

    [[nodiscard]] StorageClass storageClass() const
    {
        return StorageClass(m_value.index());
    }
    [[nodiscard]] bool isNull() const
    {
        return m_value.index() == 0;
    }
    [[nodiscard]] qint64 asInteger() const
    {
        return std::get<qint64>(m_value);
    }
    [[nodiscard]] double asReal() const
    {
        return std::get<double>(m_value);
    }
    [[nodiscard]] const QString &asText() const
    {
        return std::get<QString>(m_value);
    }
    [[nodiscard]] const QByteArray &asBlob() const
    {
        return std::get<QByteArray>(m_value);
    }

    // The name of the storage class ("integer", "text", ...), for error texts.
    [[nodiscard]] static const char *className(StorageClass c);

    friend bool operator==(const SqlValue &a, const SqlValue &b) = default;

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> m_value;
};

} // namespace vorda
