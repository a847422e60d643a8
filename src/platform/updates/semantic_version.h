#pragma once

#include <QString>
#include <QStringList>
#include <compare>
#include <optional>

namespace vorda {

// A version "major.minor.patch[-pre.release][+build]" ordered by SemVer 2
// precedence; build metadata takes no part in the order.
class SemanticVersion
{
public:
    [[nodiscard]] static std::optional<SemanticVersion> parse(const QString &text);

    [[nodiscard]] QString toString() const
    {
        return m_text;
    }
    [[nodiscard]] std::strong_ordering operator<=>(const SemanticVersion &other) const;
    [[nodiscard]] bool operator==(const SemanticVersion &other) const
    {
        return (*this <=> other) == std::strong_ordering::equal;
    }

private:
    quint64 m_major = 0;
    quint64 m_minor = 0;
    quint64 m_patch = 0;
    QStringList m_pre;
    QString m_text;
};

} // namespace vorda
