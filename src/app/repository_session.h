#pragma once

#include "session_ports.h"
#include "store/vorda_repository.h"

namespace vorda {

// The session's view of the process-wide offline repository.
class RepositorySession final : public SessionRepository
{
public:
    explicit RepositorySession(RepositoryOptions options)
        : m_options(std::move(options))
    {
    }

    QCoro::Task<> configure() override;
    BackendClient &backendClient() override;
    QCoro::Task<> wipeLocalMirror() override;

private:
    RepositoryOptions m_options;
};

} // namespace vorda
