#include "repository_session.h"

namespace vorda {

QCoro::Task<> RepositorySession::configure()
{
    co_await VordaRepository::configure(m_options);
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
