#pragma once

#include "records/section/qel_role.h"
#include "screens/page_controller.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace vorda {

class PageStack;
class SectionData;
class TextClipboard;

// The six fields of an invitation as typed.
struct InviteForm {
    QString rank;
    QString given;
    QString given2;
    QString last;
    QString email;
    QString force;
};

// The controller of the invite page: the person's fields and their checks, the role
// chosen, the send (the invitation, its link copied), and the page closing with the
// sentence the people page shows.
class InviteController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(QString rank READ rank WRITE setRank NOTIFY fieldsChanged)
    Q_PROPERTY(QString given READ given WRITE setGiven NOTIFY fieldsChanged)
    Q_PROPERTY(QString given2 READ given2 WRITE setGiven2 NOTIFY fieldsChanged)
    Q_PROPERTY(QString last READ last WRITE setLast NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString force READ force WRITE setForce NOTIFY fieldsChanged)
    Q_PROPERTY(bool tried READ tried NOTIFY triedChanged)
    // The sentence under each field whose check fails, once the user pressed send.
    Q_PROPERTY(QVariantMap errors READ errorsShown NOTIFY errorsChanged)
    Q_PROPERTY(QString role READ role NOTIFY roleChanged)
    // {id, key, name, description, selected}, in the roles' order.
    Q_PROPERTY(QVariantList roleChoices READ roleChoices NOTIFY roleChanged)
    // The card of the chosen role, or null when no role has its id.
    Q_PROPERTY(QVariant chosenCard READ chosenCard NOTIFY roleChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString sendText READ sendText NOTIFY sendingChanged)
    Q_PROPERTY(QString emailPlaceholder READ emailPlaceholder CONSTANT)

public:
    static inline const QString connectionSentence = QStringLiteral("Inviting needs a connection to VORDA.");

    // Field key to sentence for every check that fails, on the trimmed texts.
    [[nodiscard]] static QMap<QString, QString> inviteErrors(const InviteForm &form);
    // The sentence the page closes with.
    [[nodiscard]] static QString sentSentence(const QString &email, bool linkCopied);
    [[nodiscard]] static QString emailPlaceholder();

    struct Services {
        SectionData *data = nullptr; // required
        PageStack *pages = nullptr; // required
        TextClipboard *clipboard = nullptr; // required
    };

    // Made and started: the read of the roles to choose from.
    static std::shared_ptr<InviteController> create(Services services);
    ~InviteController() override;

    QCoro::Task<> sendInvitation();
    // What the send passes: the trimmed texts, the second name empty when there is none.
    [[nodiscard]] QJsonObject invitationMap() const;

    Q_INVOKABLE void send();
    Q_INVOKABLE void chooseRole(const QString &roleId);
    // The breadcrumb and "Cancel": back to the page before, when there is one.
    Q_INVOKABLE void cancel();

    [[nodiscard]] const InviteForm &form() const
    {
        return m_form;
    }
    [[nodiscard]] const QString &rank() const
    {
        return m_form.rank;
    }
    void setRank(const QString &text);
    [[nodiscard]] const QString &given() const
    {
        return m_form.given;
    }
    void setGiven(const QString &text);
    [[nodiscard]] const QString &given2() const
    {
        return m_form.given2;
    }
    void setGiven2(const QString &text);
    [[nodiscard]] const QString &last() const
    {
        return m_form.last;
    }
    void setLast(const QString &text);
    [[nodiscard]] const QString &email() const
    {
        return m_form.email;
    }
    void setEmail(const QString &text);
    [[nodiscard]] const QString &force() const
    {
        return m_form.force;
    }
    void setForce(const QString &text);
    [[nodiscard]] bool tried() const
    {
        return m_tried;
    }
    [[nodiscard]] QVariantMap errorsShown() const;
    [[nodiscard]] const QString &role() const
    {
        return m_role;
    }
    [[nodiscard]] QVariantList roleChoices() const;
    [[nodiscard]] QVariant chosenCard() const;
    [[nodiscard]] const std::vector<QelRole> &roles() const
    {
        return m_roles;
    }
    [[nodiscard]] bool sending() const
    {
        return m_sending;
    }
    [[nodiscard]] QString sendText() const
    {
        return m_sending ? QStringLiteral("Sending\u2026") : QStringLiteral("Send the invitation");
    }

Q_SIGNALS:
    void fieldsChanged();
    void triedChanged();
    void errorsChanged();
    void roleChanged();
    void sendingChanged();

private:
    explicit InviteController(Services services);
    void start() override;
    QCoro::Task<> loadRoles();
    void setField(QString &field, const QString &text);
    void setSending(bool on);

    Services m_services;
    InviteForm m_form;
    bool m_tried = false;
    QString m_role = QStringLiteral("inspector");
    std::vector<QelRole> m_roles;
    bool m_sending = false;
};

} // namespace vorda
