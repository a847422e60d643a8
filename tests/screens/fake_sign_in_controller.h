/*
 * Keeps the sign-in state in public members that the Qt properties expose through MEMBER, so a
 * view and a test work on the same variables. Writing through a property emits the shared
 * changed() signal, but assigning a member in C++ does not: a test that changes one under a live
 * view must emit changed() itself. The actions reach no backend; they add their name to a list,
 * except the one that flips obscured.
 */
#pragma once

#include "app/access_context.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace vorda::testing {

// Stands in for the sign-in controller where a view is shown in a state the test
// backend never reaches (the company choice) or is pictured: the same properties
// and actions, set directly, the actions recorded.
class FakeSignInController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email MEMBER email NOTIFY changed)
    Q_PROPERTY(QString password MEMBER password NOTIFY changed)
    Q_PROPERTY(bool obscured MEMBER obscured NOTIFY changed)
    Q_PROPERTY(bool busy MEMBER busy NOTIFY changed)
    Q_PROPERTY(QString emailError MEMBER emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError MEMBER passwordError NOTIFY changed)
    Q_PROPERTY(QString formMessage MEMBER formMessage NOTIFY changed)
    Q_PROPERTY(QVariant refusal MEMBER refusal NOTIFY changed)
    Q_PROPERTY(bool secondStep MEMBER secondStep NOTIFY changed)
    Q_PROPERTY(QString code MEMBER code NOTIFY changed)
    Q_PROPERTY(QString codeError MEMBER codeError NOTIFY changed)
    Q_PROPERTY(QVariant companyChoice MEMBER companyChoice NOTIFY changed)
    Q_PROPERTY(QString rememberedCompany MEMBER rememberedCompany NOTIFY changed)

public:
    using QObject::QObject;

    Q_INVOKABLE void submit()
    {
        actions << QStringLiteral("submit");
    }
    Q_INVOKABLE void continueWithCode()
    {
        actions << QStringLiteral("continueWithCode");
    }
    Q_INVOKABLE void signInAsSomeoneElse()
    {
        actions << QStringLiteral("signInAsSomeoneElse");
    }
    // The id goes into the same entry: choosePlace("p1") records "choosePlace p1".
    Q_INVOKABLE void choosePlace(const QString &placeId)
    {
        actions << QStringLiteral("choosePlace ") + placeId;
    }
    Q_INVOKABLE void toggleObscured()
    {
        // The member is assigned directly, past the property, so the signal has to be emitted by
        // hand.
        obscured = !obscured;
        Q_EMIT changed();
    }

    // A profile with places, as a company choice shows it.
    static AccessContext choiceOf(const QString &name, const QList<AccessPlace> &places)
    {
        // The fields not set here keep the defaults of AccessContext.
        AccessContext access;
        access.name = name;
        access.places = places;
        return access;
    }
    static AccessPlace place(const QString &id, const QString &name, const QString &role, std::optional<QString> state = std::nullopt)
    {
        AccessPlace p;
        p.id = id;
        p.name = name;
        p.role = role;
        p.state = std::move(state);
        return p;
    }

    QString email;
    QString password;
    bool obscured = true;
    bool busy = false;
    QString emailError;
    QString passwordError;
    QString formMessage;
    QVariant refusal;
    bool secondStep = false;
    QString code;
    QString codeError;
    QVariant companyChoice;
    QString rememberedCompany;
    // In the order of the calls. It is no property, so changes to it are not signalled.
    QStringList actions;

Q_SIGNALS:
    // Shared by all properties: one emit makes a view read each bound one again.
    void changed();
};

} // namespace vorda::testing
