/*
 * Parses and orders semantic versions. parse refuses malformed text, which lets the comparison
 * rely on identifiers without leading zeros. Build metadata after "+" must be well formed and
 * stays in the kept text, but has no part in the order.
 */
#include "semantic_version.h"

#include <QRegularExpression>

namespace vorda {

namespace {

bool isNumeric(const QString &id)
{
    for (QChar c : id) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return !id.isEmpty();
}

// "0" passes and "01" does not; a number too large for 64 bits also fails, and with it the whole
// parse.
bool parseNumber(const QString &text, quint64 &out)
{
    if (text.size() > 1 && text.startsWith(QLatin1Char('0')))
        return false;
    bool ok = false;
    out = text.toULongLong(&ok);
    return ok;
}

std::strong_ordering compareIdentifier(const QString &a, const QString &b)
{
    const bool an = isNumeric(a), bn = isNumeric(b);
    if (an && bn) {
        // Comparing lengths first orders numbers of any size without converting them: "9" is below
        // "10", though as text it would be above.
        if (a.size() != b.size())
            return a.size() <=> b.size(); // no leading zeros: longer is larger
        return a.compare(b) <=> 0;
    }
    // A numeric identifier ranks below one with letters, so 1.0.0-2 comes before 1.0.0-beta.
    if (an != bn)
        return an ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.compare(b) <=> 0;
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d+)\.(\d+)\.(\d+)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    SemanticVersion v;
    if (!parseNumber(m.captured(1), v.m_major) || !parseNumber(m.captured(2), v.m_minor) || !parseNumber(m.captured(3), v.m_patch))
        return std::nullopt;
    if (m.hasCaptured(4) && !m.captured(4).isEmpty()) {
        v.m_pre = m.captured(4).split(QLatin1Char('.'));
        for (const QString &id : v.m_pre) {
            if (isNumeric(id) && id.size() > 1 && id.startsWith(QLatin1Char('0')))
                return std::nullopt;
        }
    }
    v.m_text = text;
    return v;
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion &other) const
{
    if (auto c = m_major <=> other.m_major; c != 0)
        return c;
    if (auto c = m_minor <=> other.m_minor; c != 0)
        return c;
    if (auto c = m_patch <=> other.m_patch; c != 0)
        return c;
    // A pre-release comes before its release.
    if (m_pre.isEmpty() || other.m_pre.isEmpty())
        return m_pre.isEmpty() <=> other.m_pre.isEmpty();
    for (qsizetype i = 0; i < std::min(m_pre.size(), other.m_pre.size()); ++i) {
        if (auto c = compareIdentifier(m_pre[i], other.m_pre[i]); c != 0)
            return c;
    }
    // When all shared identifiers are equal, the longer list is larger: 1.0.0-alpha comes before
    // 1.0.0-alpha.1.
    return m_pre.size() <=> other.m_pre.size();
}

} // namespace vorda
