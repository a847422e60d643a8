/*
 * Builds the process-wide repository and publishes it through one static slot. configure returns
 * at once when the slot is filled, otherwise joins or starts a single build; that build wires a
 * request path of backend client, queue client, write queue, authorizing client and inner HTTP
 * client. The slot is filled as the last step, so isConfigured and requireRepository never expose
 * a half-built object. A wipe keeps the same object and empties its stores in place.
 */
#include "vorda_repository.h"

#include "backend/backend_client.h"
#include "clock.h"
#include "env_stamp.h"
#include "http/nam_http_client.h"
#include "preference_store.h"
#include "shared_task.h"
#include "state_error.h"

#include <QDir>
#include <QStandardPaths>

namespace vorda {

namespace {

std::unique_ptr<VordaRepository> &slot()
{
    // Made on first use, so no other static's initialisation order matters; the returned reference
    // lets callers fill or reset the one pointer.
    static std::unique_ptr<VordaRepository> repository;
    return repository;
}

// A configure that is running; a second caller awaits it instead of building twice.
SharedTask<void> &running()
{
    static SharedTask<void> task;
    return task;
}

RepositoryEnvironment selectedEnvironment(const RepositoryOptions &options)
{
    // Calling an empty std::function would throw std::bad_function_call; callers get the same kind
    // of error as for an unselected environment instead.
    if (!options.environment)
        throw StateError(QString::fromLatin1(VordaRepository::envNotSelectedSentence));
    return options.environment();
}

} // namespace

VordaRepository::VordaRepository() = default;

VordaRepository::~VordaRepository()
{
    // A build that throws early destroys a repository without a queue, hence the null test. The
    // timer stops before the members it leads to are destroyed.
    if (m_queue)
        m_queue->stop();
}

QString VordaRepository::mirrorFileName(const QString &envName)
{
    return QStringLiteral("vorda_%1_offline.sqlite").arg(envName);
}

QString VordaRepository::queueFileName(const QString &envName)
{
    return QStringLiteral("vorda_%1_queue.sqlite").arg(envName);
}

QString VordaRepository::queuePath() const
{
    return QDir(m_folder).filePath(queueFileName(m_environment.name));
}

bool VordaRepository::isConfigured()
{
    // Stays false while a configure is still running.
    return bool(slot());
}

VordaRepository &VordaRepository::requireRepository()
{
    if (!slot())
        throw StateError(QString::fromLatin1(notConfiguredSentence));
    return *slot();
}

void VordaRepository::closeAtExit()
{
    slot().reset();
}

void VordaRepository::resetForTests()
{
    slot().reset();
}

QCoro::Task<> VordaRepository::configure(RepositoryOptions options)
{
    if (slot())
        co_return;
    // The lambda borrows options from this coroutine's frame, which outlives the await. A caller
    // that joins a running build gets the result of the first caller's options; its own are not
    // used.
    co_await running().joinOrStart([&options] {
        return build(std::move(options));
    });
}

QCoro::Task<> VordaRepository::build(RepositoryOptions options)
{
    if (!options.preferences)
        throw StateError(QStringLiteral("VordaRepository.configure() needs a preference store"));
    Clock &clock = options.clock ? *options.clock : Clock::system();

    LocalDatabaseFactory factory = LocalDatabaseFactory::create(options.statementRunner, options.fileRemover);

    QString folder = options.supportFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw StateError(QStringLiteral("the system gives no application-support folder"));

    const RepositoryEnvironment env = selectedEnvironment(options);
    const QString mirrorPath = QDir(folder).filePath(mirrorFileName(env.name));
    const QString queuePath = QDir(folder).filePath(queueFileName(env.name));

    // Runs before either database is opened, so a stamp that does not match stops the build with
    // both files untouched.
    EnvStamp::check(folder, env.name, env.backendBase, mirrorPath);

    // The constructor is private, which rules out make_unique. Until the last line this local
    // pointer is the sole owner, so an exception from a later step tears down what was built so
    // far.
    std::unique_ptr<VordaRepository> repo(new VordaRepository);
    repo->m_folder = folder;
    HttpClient *inner = options.innerClient;
    if (!inner) {
        repo->m_ownInner = std::make_unique<NamHttpClient>();
        inner = repo->m_ownInner.get();
    }

    // buildWriteQueue
    repo->m_refused = std::make_unique<RefusedWrites>(*options.preferences);
    // The authorizing client is needed before the backend that supplies its token exists. The
    // callback therefore looks the backend up on each call and gives no token until it is there.
    // The raw pointer stays valid when repo moves into the slot, because the object itself does
    // not move.
    VordaRepository *raw = repo.get();
    repo->m_authorizing = std::make_unique<AuthorizingHttpClient>(
        *inner,
        [raw]() -> std::optional<QString> {
            if (!raw->m_backend)
                return std::nullopt;
            return raw->m_backend->auth().currentAccessToken();
        },
        *repo->m_refused, QUrl(env.backendBase), env.publicKey);
    auto openingQueue = factory.openDatabase(queuePath);
    std::shared_ptr<Database> queueDatabase = co_await std::move(openingQueue);
    repo->m_queue = std::make_unique<WriteQueue>(std::move(queueDatabase), *repo->m_authorizing, clock);
    repo->m_queueClient = std::make_unique<WriteQueueClient>(*repo->m_queue, *repo->m_authorizing, QUrl(env.backendBase));

    repo->m_refused->loadRefusedWrites();

    repo->m_environment = selectedEnvironment(options);
    BackendOptions backendOptions;
    backendOptions.environment = repo->m_environment.name;
    backendOptions.secrets = options.secrets;
    backendOptions.preferences = options.preferences;
    backendOptions.clock = &clock;
    repo->m_backend
        = std::make_unique<BackendClient>(*repo->m_queueClient, QUrl(repo->m_environment.backendBase), repo->m_environment.publicKey, backendOptions);

    // buildRepository
    repo->m_mirror = std::make_unique<LocalMirror>(factory, mirrorPath, RecordDictionary::local());
    // The order matters: unlocking needs the table, and the timer's pass skips locked rows, so
    // locks left by an ended process are lifted before start.
    auto migrating = repo->m_mirror->migrate();
    co_await std::move(migrating);
    auto ensuring = repo->m_queue->ensureTable();
    co_await std::move(ensuring);
    auto unlocking = repo->m_queue->unlockRowsLeftLocked();
    co_await std::move(unlocking);
    repo->m_queue->start();

    slot() = std::move(repo);
}

QCoro::Task<> VordaRepository::wipeLocalMirror()
{
    if (!slot())
        co_return;
    auto wiping = slot()->wipe();
    co_await std::move(wiping);
}

QCoro::Task<> VordaRepository::wipe()
{
    // Every store or delete still on its way belongs to the data being thrown away.
    m_mirror->database().raiseEpoch();
    // Clearing alone changes the list in memory; saving right after carries the empty list to the
    // preferences, so the next load does not bring the old entries back.
    m_refused->clear();
    m_refused->saveRefusedWrites();
    auto dropping = m_queue->dropQueuedWrites();
    co_await std::move(dropping);
    // A mirror whose file could not be replaced is still the one in use: it gets its tables.
    std::exception_ptr failure;
    // The failure is kept rather than handled in the catch block, since C++ allows no co_await
    // there and the table steps below must still run.
    try {
        auto resetting = m_mirror->reset();
        co_await std::move(resetting);
    } catch (...) {
        failure = std::current_exception();
    }
    auto migrating = m_mirror->migrate();
    co_await std::move(migrating);
    auto ensuring = m_queue->ensureTable();
    co_await std::move(ensuring);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vorda
