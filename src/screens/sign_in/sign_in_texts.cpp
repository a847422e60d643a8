/*
 * Holds the sign-in page's texts, layout thresholds and company rows as free functions that touch
 * no controller or session. Their results depend on the arguments, the platform built for and one
 * constant identity.
 */
#include "sign_in_texts.h"

#include <QStringList>

namespace vorda {

const SignInIdentity &inspectIdentity()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const SignInIdentity identity {
        VordaMarkVariant::inspect,
        QStringLiteral("For the Explosives Section and its inspectors."),
        QStringLiteral("Email"),
    };
    return identity;
}

bool usesTwoColumns(QSizeF space)
{
    // Both sides must fit: 1200 x 600 stays in one column.
    return space.width() >= 900 && space.height() >= 680;
}

bool isNarrowSignIn(qreal width)
{
    return width < 480;
}

QString editionCaption(VordaMarkVariant variant)
{
    switch (variant) {
    case VordaMarkVariant::registry:
        return QStringLiteral("REGISTRY");
    case VordaMarkVariant::inspect:
        return QStringLiteral("INSPECT");
    case VordaMarkVariant::field:
        return QStringLiteral("FIELD");
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

bool showsEnterHint(const QString &os)
{
    return os != QLatin1String("android") && os != QLatin1String("ios");
}

QString currentPlatformName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("osx");
#else
    // Every system not named above counts as linux, which shows the Enter hint.
    return QStringLiteral("linux");
#endif
}

QString companyChoiceText(const AccessContext &access)
{
    // The count is filled in before the name is joined on, so a "%1" inside a name is left alone.
    // Three places and the name Ann begin "Ann, you work in 3 companies."
    const QString rest = QStringLiteral(" in %1 companies. Your role is set by each. Switch at any time from the company name at the top, or Ctrl+Shift+S.")
                             .arg(access.places.size());
    // A profile without a name still reads as a sentence.
    if (!access.name || access.name->isEmpty())
        return QStringLiteral("You work") + rest;
    return *access.name + QStringLiteral(", you work") + rest;
}

QString placeLine(const AccessPlace &place)
{
    // Role "Inspector" with state "restricted" gives "Inspector · restricted". Any other state
    // adds nothing, and without a role there is no leading separator.
    QStringList parts;
    if (!place.role.isEmpty())
        parts << place.role;
    if (place.state == QLatin1String("setting_up"))
        parts << QStringLiteral("setting up");
    else if (place.state == QLatin1String("restricted"))
        parts << QStringLiteral("restricted");
    return parts.join(QStringLiteral(" · "));
}

QVariantList companyRows(const AccessContext &access, const QString &rememberedCompany)
{
    // Decided in a pass of its own, since the first row must already know whether a later one
    // takes the focus.
    bool rememberedListed = false;
    for (const AccessPlace &place : access.places)
        rememberedListed = rememberedListed || (!rememberedCompany.isEmpty() && place.id == rememberedCompany);

    QVariantList rows;
    for (qsizetype i = 0; i < access.places.size(); ++i) {
        const AccessPlace &place = access.places[i];
        // For places a and b, remembering b puts initial on b. Remembering an id that is no longer
        // listed, or none, marks no row as remembered and puts initial on a.
        const bool remembered = rememberedListed && place.id == rememberedCompany;
        rows.append(QVariantMap {
            { QStringLiteral("id"), place.id },
            { QStringLiteral("name"), place.name },
            { QStringLiteral("line"), placeLine(place) },
            { QStringLiteral("remembered"), remembered },
            { QStringLiteral("initial"), rememberedListed ? remembered : i == 0 },
        });
    }
    return rows;
}

} // namespace vorda
