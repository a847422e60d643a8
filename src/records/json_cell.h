#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

class QJsonValue;

namespace vorda {

// One value of a server row as a JSON parser delivered it, reduced to what the
// field rules look at. Any parser (QJsonDocument, a faster page parser) fills cells,
// and one set of rules reads them.
class JsonCell
{
public:
    enum class Type { absent, null, boolean, number, string, stringList, other };

    // A JSON number: its value, and the exact 64-bit integer when the value is integral
    // and fits (a whole-number field takes only those).
    struct Number {
        double value = 0;
        std::optional<qint64> exact;
    };
    // An object, or an array holding something other than strings.
    struct Other {
        const char *what;
    };

    JsonCell() = default; // absent
    static JsonCell null()
    {
        return JsonCell(std::monostate {});
    }
    static JsonCell boolean(bool v)
    {
        return JsonCell(v);
    }
    // A number the parser read as a 64-bit integer.
    static JsonCell integer(qint64 v)
    {
        return JsonCell(Number { double(v), v });
    }
    // A number the parser read as a double; integral values within 64 bits get their exact form.
    static JsonCell real(double v);
    // A number beyond 64 bits, read as a double.
    static JsonCell number(double value, std::optional<qint64> exact)
    {
        return JsonCell(Number { value, exact });
    }
    static JsonCell string(QString v)
    {
        return JsonCell(std::move(v));
    }
    static JsonCell stringList(QStringList v)
    {
        return JsonCell(std::move(v));
    }
    static JsonCell object()
    {
        return JsonCell(Other { "object" });
    }
    static JsonCell mixedArray()
    {
        return JsonCell(Other { "list holding a non-text" });
    }

    // Undefined reads as absent.
    static JsonCell fromJson(const QJsonValue &value);

    [[nodiscard]] Type type() const
    {
        return Type(m_value.index());
    }
    [[nodiscard]] bool isAbsentOrNull() const
    {
        return m_value.index() <= 1;
    }
    [[nodiscard]] bool asBool() const
    {
        return std::get<bool>(m_value);
    }
    [[nodiscard]] const Number &asNumber() const
    {
        return std::get<Number>(m_value);
    }
    [[nodiscard]] const QString &asString() const
    {
        return std::get<QString>(m_value);
    }
    [[nodiscard]] const QStringList &asStringList() const
    {
        return std::get<QStringList>(m_value);
    }

    // What the cell holds, as a kind for failure texts ("missing", "text", ...), never its value.
    [[nodiscard]] QString description() const;

private:
    using Value = std::variant<std::nullptr_t, std::monostate, bool, Number, QString, QStringList, Other>;
    template<class T>
    explicit JsonCell(T v)
        : m_value(std::move(v))
    {
    }
    Value m_value { nullptr };
};

} // namespace vorda
