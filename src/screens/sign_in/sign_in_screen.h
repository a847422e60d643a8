#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// What the sign-in views ask of C++: the open route's controller, the edition's
// identity, the layout thresholds, the texts built from a profile, and the web site.
class SignInScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int edition READ edition CONSTANT)
    Q_PROPERTY(QString editionCaption READ editionCaption CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString emailLabel READ emailLabel CONSTANT)
    Q_PROPERTY(bool enterHintShown READ enterHintShown CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static int edition();
    [[nodiscard]] static QString editionCaption();
    [[nodiscard]] static QString tagline();
    [[nodiscard]] static QString emailLabel();
    [[nodiscard]] static bool enterHintShown();

    // The SignInController of the open route; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
    // The web site's page; a failure is logged, the page stays as it is.
    Q_INVOKABLE void openSitePage(const QString &path) const;

    Q_INVOKABLE static bool twoColumns(qreal width, qreal height);
    Q_INVOKABLE static bool narrow(qreal width);
    Q_INVOKABLE static QString captionOf(int variant);
    // Of the AccessContext values the controller publishes; empty for anything else.
    Q_INVOKABLE static QString refusalTitle(const QVariant &refusal);
    Q_INVOKABLE static QString refusalText(const QVariant &refusal);
    Q_INVOKABLE static QString choiceText(const QVariant &choice);
    Q_INVOKABLE static QVariantList choiceRows(const QVariant &choice, const QString &rememberedCompany);
};

} // namespace vorda
