#pragma once

#include "await_task.h"
#include "backend_harness.h"
#include "preference_store.h"
#include "store/vorda_repository.h"

#include <QTemporaryDir>

namespace vorda::testing {

// The process's offline repository over the test backend, in a fresh support folder,
// with the harness's HTTP client, secrets and test clock. start() configures it; the
// repository goes with the harness, before the clock and the client it uses. Needs
// vorda_store and vorda_test_backend.
//
//     RepositoryHarness h;
//     QVERIFY(h.start());
//     h.signIn();
//     awaitTask(h.repository().readAll<Site>())...
class RepositoryHarness : public BackendHarness
{
public:
    using BackendHarness::BackendHarness;
    ~RepositoryHarness() override
    {
        VordaRepository::resetForTests();
    }

    // Starts the backend and configures the repository (startBackend() alone leaves
    // the configure to the test).
    bool start() override
    {
        if (!folder.isValid() || !startBackend())
            return false;
        configure();
        return true;
    }

    // What start() configures with: for a test that builds the repository itself or
    // changes an option first.
    [[nodiscard]] RepositoryOptions options()
    {
        RepositoryOptions options;
        const QString base = backend.baseUrl().toString();
        options.environment = [base] {
            return RepositoryEnvironment { QStringLiteral("devl"), base, TestBackend::publicKey() };
        };
        options.supportFolder = folder.path();
        options.preferences = &preferences;
        options.innerClient = &http;
        options.secrets = &secrets;
        options.clock = &clock;
        return options;
    }

    // Configures the process's repository with options().
    void configure()
    {
        awaitTask(VordaRepository::configure(options()));
    }

    [[nodiscard]] static VordaRepository &repository()
    {
        return VordaRepository::requireRepository();
    }

    // The repository's backend client: every request of it passes the write queue.
    BackendClient &client() override
    {
        return repository().backend();
    }

    QTemporaryDir folder;
};

} // namespace vorda::testing
