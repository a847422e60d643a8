#pragma once

#include "app/access_source.h"
#include "platform/clock.h"
#include "platform/updates/update_framework.h"
#include "ui/shell_state.h"
#include "ui/window_controls.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

// Records what the shell asks of the window; can be told to fail.
class FakeWindow : public vorda::WindowControls
{
public:
    bool maximised() const override
    {
        return m_maximised;
    }
    bool fullScreen() const override
    {
        return m_fullScreen;
    }
    void startMove() override
    {
        record(QStringLiteral("startMove"));
    }
    void minimise() override
    {
        record(QStringLiteral("minimise"));
    }
    void maximise() override
    {
        record(QStringLiteral("maximise"));
        // Reached only if record() did not throw: with failWith set, the window keeps its state
        // and emits nothing.
        setMaximised(true);
    }
    void restore() override
    {
        record(QStringLiteral("restore"));
        setMaximised(false);
    }
    void close() override
    {
        record(QStringLiteral("close"));
    }
    void startResize(int edges) override
    {
        record(QStringLiteral("startResize %1").arg(edges));
    }
    // Also lets a test change the state directly: nothing is added to calls, and stateChanged is
    // emitted even for the same value.
    void setMaximised(bool m)
    {
        m_maximised = m;
        emit stateChanged();
    }
    void setFullScreen(bool f)
    {
        m_fullScreen = f;
        emit stateChanged();
    }

    QStringList calls;
    // Empty lets calls succeed; any other text is thrown by each recorded call until it is
    // cleared.
    QString failWith;

private:
    void record(const QString &call)
    {
        // Appended before the throw, so a failed call is in the list too.
        calls.append(call);
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
    }
    bool m_maximised = false;
    bool m_fullScreen = false;
};

class FakeNavigator : public vorda::Navigator
{
public:
    void replaceAll(const QString &route) override
    {
        // Leaves `open` as it is; a test that needs another page on top sets it by hand.
        calls.append(QStringLiteral("replaceAll ") + route);
    }
    void push(const QString &route) override
    {
        calls.append(QStringLiteral("push ") + route);
    }
    bool isOpen(const QString &route) const override
    {
        // Compares the whole string: with "/inspections/inspection?id=7" open, the same path with
        // id=8 is not open.
        return route == open;
    }
    QStringList calls;
    // The route of the page on top of the stack, query and all.
    QString open;
};

// The published access, as the session would hold it.
class FakeAccess : public vorda::AccessSource
{
public:
    const std::optional<vorda::AccessContext> &access() const override
    {
        return m_access;
    }
    void setAccess(std::optional<vorda::AccessContext> access)
    {
        // std::nullopt publishes "no access yet". The signal goes out on each call, equal value or
        // not.
        m_access = std::move(access);
        emit accessChanged();
    }

private:
    std::optional<vorda::AccessContext> m_access;
};

inline vorda::AccessPlace placeOf(const QString &id, const QString &name, const QString &role)
{
    vorda::AccessPlace place;
    place.id = id;
    place.name = name;
    place.role = role;
    return place;
}

// Ana Kovač, an inspector of Explosives Section North (place p1), with these keys.
inline vorda::AccessContext accessWith(const QStringList &permissions, const QList<vorda::AccessPlace> &places = {})
{
    vorda::AccessContext access;
    access.name = QStringLiteral("Ana Kovač");
    access.role = QStringLiteral("Inspector");
    access.place = QStringLiteral("Explosives Section North");
    access.placeId = QStringLiteral("p1");
    access.permissions = vorda::PermissionSet(permissions);
    access.places = places;
    return access;
}

inline vorda::AccessContext refusalOf(const QString &title, const QString &text)
{
    // Only the two texts are replaced; the rest stays as notInSection() made it.
    vorda::AccessContext refusal = vorda::AccessContext::notInSection();
    refusal.refusalTitle = title;
    refusal.refusalText = text;
    return refusal;
}

// An update framework whose feed has `found` ready; its apply fails with `applyError`
// after `applyMs` on the clock, or hands over (the process would end).
class FakeUpdateFramework final : public vorda::UpdateFramework
{
public:
    explicit FakeUpdateFramework(vorda::Clock &clock)
        : m_clock(clock)
    {
    }
    std::optional<QString> found;
    std::optional<QString> applyError;
    qint64 applyMs = 0;
    int applies = 0;

    void setUp(const QString &) override
    {
    }
    [[nodiscard]] QString runningVersion() const override
    {
        return QStringLiteral("1.3.0");
    }
    QCoro::Task<std::optional<QString>> checkForUpdate() override
    {
        const std::optional<QString> answer = found;
        co_return answer;
    }
    QCoro::Task<> applyAndRestart() override
    {
        // Counted before the wait and the failure, so this is the number of attempts, not of
        // successes.
        ++applies;
        if (applyMs > 0)
            co_await m_clock.sleep(applyMs);
        // Read after the wait, so a test can still set the error while the apply is pending.
        if (applyError)
            throw std::runtime_error(applyError->toStdString());
    }

private:
    // Held by reference: the clock must outlive this object.
    vorda::Clock &m_clock;
};
