#pragma once

#include "ui/shell_state.h"
#include "ui/window_controls.h"

#include <QStringList>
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
        return false;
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
    void setMaximised(bool m)
    {
        m_maximised = m;
        emit stateChanged();
    }

    QStringList calls;
    QString failWith;

private:
    void record(const QString &call)
    {
        calls.append(call);
        if (!failWith.isEmpty())
            throw std::runtime_error(failWith.toStdString());
    }
    bool m_maximised = false;
};

class FakeNavigator : public vorda::Navigator
{
public:
    void replaceAll(const QString &route) override
    {
        calls.append(QStringLiteral("replaceAll ") + route);
    }
    void push(const QString &route) override
    {
        calls.append(QStringLiteral("push ") + route);
    }
    QStringList calls;
};

inline vorda::ShellAccess::Record accessWith(const QStringList &permissions, const QVariantList &places = {})
{
    vorda::ShellAccess::Record r;
    r.displayName = QStringLiteral("Ana Kovač");
    r.role = QStringLiteral("Inspector");
    r.place = QStringLiteral("Explosives Section North");
    r.placeId = QStringLiteral("p1");
    r.permissions = permissions;
    r.places = places;
    return r;
}
