/*
 * Thin layer between the sign-in views and C++. The identity and layout calls pass on to the free
 * functions of the sign-in texts, and the refusal and choice calls unpack the AccessContext from
 * the QVariant that the controller publishes.
 */
#include "sign_in_screen.h"

#include "screens/route_controller.h"
#include "sign_in_controller.h"
#include "sign_in_texts.h"
#include "site_page.h"
#include "vorda_log.h"

namespace vorda {

int SignInScreen::edition()
{
    // QML gets the enumerator as a number; captionOf turns such a number back into a caption.
    return int(inspectIdentity().variant);
}

QString SignInScreen::editionCaption()
{
    return vorda::editionCaption(inspectIdentity().variant);
}

QString SignInScreen::tagline()
{
    return inspectIdentity().tagline;
}

QString SignInScreen::emailLabel()
{
    return inspectIdentity().emailLabel;
}

bool SignInScreen::enterHintShown()
{
    return showsEnterHint(currentPlatformName());
}

QObject *SignInScreen::controller() const
{
    return routeController<SignInController>(QStringLiteral("sign in"));
}

void SignInScreen::openSitePage(const QString &path) const
{
    try {
        vorda::openSitePage(path);
    } catch (const std::exception &e) {
        // Caught here so that a C++ exception does not travel into the QML engine that made the
        // call.
        vordaLog(QStringLiteral("site page"), QString::fromUtf8(e.what()));
    }
}

bool SignInScreen::twoColumns(qreal width, qreal height)
{
    return usesTwoColumns(QSizeF(width, height));
}

bool SignInScreen::narrow(qreal width)
{
    return isNarrowSignIn(width);
}

QString SignInScreen::captionOf(int variant)
{
    // Checked before the cast, because QML can pass any number. The test relies on registry being
    // the lowest enumerator and field the highest.
    if (variant < int(VordaMarkVariant::registry) || variant > int(VordaMarkVariant::field))
        return {};
    return vorda::editionCaption(VordaMarkVariant(variant));
}

QString SignInScreen::refusalTitle(const QVariant &refusal)
{
    // With no refusal the QVariant is invalid, canConvert is false and the title is empty.
    return refusal.canConvert<AccessContext>() ? refusal.value<AccessContext>().refusalTitleText() : QString();
}

QString SignInScreen::refusalText(const QVariant &refusal)
{
    return refusal.canConvert<AccessContext>() ? refusal.value<AccessContext>().refusalTextText() : QString();
}

QString SignInScreen::choiceText(const QVariant &choice)
{
    return choice.canConvert<AccessContext>() ? companyChoiceText(choice.value<AccessContext>()) : QString();
}

QVariantList SignInScreen::choiceRows(const QVariant &choice, const QString &rememberedCompany)
{
    return choice.canConvert<AccessContext>() ? companyRows(choice.value<AccessContext>(), rememberedCompany) : QVariantList();
}

} // namespace vorda
