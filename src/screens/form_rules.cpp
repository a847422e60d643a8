#include "form_rules.h"

#include "app/env.h"

#include <QRegularExpression>

namespace vorda {

bool isEmailAddress(const QString &trimmedEmail)
{
    // Unicode-aware \s, so that a no-break space cannot hide inside an address; anchored,
    // so that "$" cannot match before a trailing line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+")), QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(trimmedEmail).hasMatch();
}

QString exampleAddress()
{
    return QStringLiteral("name@") + Env::exampleMailDomain();
}

} // namespace vorda
