#include "invite_link_service.h"

#include "app/join_link.h"
#include "app/route_table.h"
#include "detach.h"
#include "routes/route_guard.h"
#include "vorda_log.h"

namespace vorda {

namespace {

const QString area = QStringLiteral("app link");

} // namespace

InviteLinkService::InviteLinkService(InviteSession &session, LinkReceiver *receiver, ShowWindow showWindow, FrameWait afterNextFrame, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_receiver(receiver)
    , m_showWindow(std::move(showWindow))
    , m_afterNextFrame(std::move(afterNextFrame))
{
}

InviteLinkService::~InviteLinkService()
{
    closeInviteLinks();
}

QCoro::Task<> InviteLinkService::startInviteLinks()
{
    if (m_receiver) {
        m_linkSubscription = connect(m_receiver, &LinkReceiver::linkReceived, this, [this](const QString &link) {
            detach(area, handleJoinLink(link));
        });
        m_errorSubscription = connect(m_receiver, &LinkReceiver::failed, this, [](const QString &error) {
            vordaLog(area, error);
        });
    }
    try {
        const std::optional<QString> initial = m_receiver ? m_receiver->initialLink() : std::nullopt;
        if (initial) {
            if (const auto join = parseJoinLink(*initial)) {
                // Before the session's first access load, which may then confirm it.
                m_session.setPendingCompany(join->company);
                detach(area, handleAfterNextFrame(*initial));
            }
        }
    } catch (const std::exception &e) {
        vordaLog(QStringLiteral("initial app link"), QString::fromUtf8(e.what()));
    }
    co_return;
}

QCoro::Task<> InviteLinkService::handleAfterNextFrame(QString link)
{
    // Started unawaited: the service may be gone by the time the frame is out.
    QPointer<InviteLinkService> self(this);
    if (m_afterNextFrame)
        co_await m_afterNextFrame();
    if (self)
        co_await handleJoinLink(link);
}

QCoro::Task<> InviteLinkService::handleJoinLink(QString link)
{
    const auto join = parseJoinLink(link);
    if (!join)
        co_return;
    const std::optional<QString> company = join->company;

    try {
        if (m_showWindow)
            m_showWindow();
    } catch (const std::exception &e) {
        vordaLog(area, QStringLiteral("could not show the window: ") + QString::fromUtf8(e.what()));
    }

    m_session.setPendingCompany(company);

    if (!m_session.isSignedIn()) {
        if (m_session.currentRoute() != routes::signIn)
            co_await m_session.goViaMovingRoute(routes::signIn);
        co_return;
    }

    QPointer<InviteLinkService> self(this);
    const InviteSession::AccessLoad access = co_await m_session.loadAccessForLink();
    if (!self)
        co_return;
    if (!company || (access.hasAccess && access.placeId == company)) {
        co_await m_session.goViaMovingRoute(homeRoute());
        co_return;
    }
    // A load that failed (offline, a backend error) says nothing about the company:
    // the pending company waits for the next load that succeeds.
    if (!access.loaded)
        co_return;
    m_session.setPendingCompany(std::nullopt);
    const QString who = access.hasAccess && access.userName && !access.userName->isEmpty() ? *access.userName : QStringLiteral("This account");
    showNotInCompany(who + QStringLiteral(" is not in the company you joined. Sign out, then sign in as the person who was invited."));
}

void InviteLinkService::showNotInCompany(const QString &text)
{
    emit toastRequested(notInCompanyTitle, text, toastMs);
}

void InviteLinkService::closeInviteLinks()
{
    disconnect(m_linkSubscription);
    disconnect(m_errorSubscription);
}

} // namespace vorda
