#pragma once

#include "app/access_context.h"
#include "app/vorda_mark_variant.h"

#include <QSizeF>
#include <QString>
#include <QVariantList>

namespace vorda {

// What the sign-in page shows of the edition it is built for.
struct SignInIdentity {
    VordaMarkVariant variant;
    QString tagline;
    QString emailLabel;
};

// This program's edition.
[[nodiscard]] const SignInIdentity &inspectIdentity();

// Two columns (brand panel and form) from 900 x 680 up, both inclusive; one column below.
[[nodiscard]] bool usesTwoColumns(QSizeF space);
// The one-column layout tightens its spacing below 480 wide.
[[nodiscard]] bool isNarrowSignIn(qreal width);

// "REGISTRY", "INSPECT" or "FIELD".
[[nodiscard]] QString editionCaption(VordaMarkVariant variant);

// Whether the foot says "Enter to sign in": not on touch systems without a keyboard.
// os is the platform name as QML's Qt.platform.os gives it.
[[nodiscard]] bool showsEnterHint(const QString &os);
[[nodiscard]] QString currentPlatformName();

// The sentence above the company choice.
[[nodiscard]] QString companyChoiceText(const AccessContext &access);
// A place's second line: its role, then "setting up" or "restricted" by its state.
[[nodiscard]] QString placeLine(const AccessPlace &place);
// The rows of the company choice in list order, as maps with "id", "name", "line",
// "remembered" (the place last used here) and "initial" (the row that takes the first
// focus: the remembered one, else the first).
[[nodiscard]] QVariantList companyRows(const AccessContext &access, const QString &rememberedCompany);

} // namespace vorda
