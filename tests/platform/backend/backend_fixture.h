#pragma once

#include "backend_harness.h"

#include <QList>
#include <QObject>
#include <QTest>
#include <memory>

namespace vorda::testing {

// The backend harness, its client made at start and the auth events it sends recorded.
struct BackendFixture : BackendHarness {
    QList<AuthEvent> events;

    bool start() override
    {
        if (!BackendHarness::start())
            return false;
        QObject::connect(&client().auth(), &AuthClient::authEvent, &client().auth(), [this](const AuthEvent &e) {
            events.append(e);
        });
        return true;
    }

    [[nodiscard]] QList<AuthEventKind> eventKinds() const
    {
        QList<AuthEventKind> kinds;
        for (const AuthEvent &e : events)
            kinds.append(e.kind);
        return kinds;
    }
};

// A test case over a fresh fixture, started, for each test function.
class BackendTestCase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<BackendFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<BackendFixture>();
        QVERIFY(f->start());
    }
    void cleanup()
    {
        f.reset();
    }
};

} // namespace vorda::testing
