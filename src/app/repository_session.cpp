#include "repository_session.h"

#include "backend/backend_client.h"

namespace vorda {

QCoro::Task<> RepositorySession::configure()
{
    co_await VordaRepository::configure(m_options);
    // The stored backend session comes back here, so that the session finds its user.
    co_await VordaRepository::requireRepository().backend().start();
}

BackendClient &RepositorySession::backendClient()
{
    return VordaRepository::requireRepository().backend();
}

QCoro::Task<> RepositorySession::wipeLocalMirror()
{
    co_await VordaRepository::wipeLocalMirror();
}

} // namespace vorda
