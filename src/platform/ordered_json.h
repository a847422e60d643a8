#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace vorda {

class OrderedJson;
using OrderedJsonArray = std::vector<OrderedJson>;
using OrderedJsonObject = std::vector<std::pair<QString, OrderedJson>>;

// A JSON value that keeps its keys in the order they were added and writes reals
// with a fraction (1440.0), where QJsonDocument sorts keys and writes 1440.
class OrderedJson
{
public:
    struct Real {
        double value;
    };

    OrderedJson(std::nullptr_t = nullptr)
        : m_value(std::monostate {})
    {
    }
    OrderedJson(bool b)
        : m_value(b)
    {
    }
    OrderedJson(int i)
        : m_value(qint64(i))
    {
    }
    OrderedJson(qint64 i)
        : m_value(i)
    {
    }
    OrderedJson(Real r)
        : m_value(r)
    {
    }
    OrderedJson(const QString &s)
        : m_value(s)
    {
    }
    OrderedJson(const char *s)
        : m_value(QString::fromUtf8(s))
    {
    }
    OrderedJson(OrderedJsonArray a)
        : m_value(std::make_shared<OrderedJsonArray>(std::move(a)))
    {
    }
    OrderedJson(OrderedJsonObject o)
        : m_value(std::make_shared<OrderedJsonObject>(std::move(o)))
    {
    }

    static OrderedJson real(double v)
    {
        return OrderedJson(Real { v });
    }
    static OrderedJson strings(const QStringList &list);

    // Compact JSON text.
    [[nodiscard]] QString toJson() const;

private:
    void write(QString &out) const;
    std::variant<std::monostate, bool, qint64, Real, QString, std::shared_ptr<OrderedJsonArray>, std::shared_ptr<OrderedJsonObject>> m_value;
};

// The JSON text of a real: shortest round-trip form, with ".0" when it is integral;
// null for values JSON cannot hold.
QString jsonReal(double value);
// A quoted, escaped JSON string.
QString jsonString(const QString &value);

} // namespace vorda
