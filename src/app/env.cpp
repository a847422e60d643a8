/*
 * Holds the one selected environment in a process-wide slot and serves its values as static
 * getters. useDev or useProd fills the slot from the build's tables, and the getters throw
 * StateError until that has happened. The development flag and the example mail domain come
 * straight from the build and need no selection.
 */
#include "env.h"

#include "app/env_tables.h"
#include "state_error.h"

#include <optional>

namespace vorda {

namespace {

std::optional<Env> &slot()
{
    // A function-local static is created on first use, so the slot does not depend on the
    // initialisation order of other files.
    static std::optional<Env> s;
    return s;
}

// Builds one text from its tables. The reads go through volatile so the compiler
// cannot fold the tables back into a plain string.
QString buildText(int index, const envtables::EnvTable &table)
{
    const int n = int(table.positions.size());
    QString text(n, QChar(u' '));
    const volatile int *positions = table.positions.data();
    const volatile int *codes = table.codes.data();
    for (int k = 0; k < n; ++k) {
        // Positions must lie in 0 to n - 1 and codes must have at least n entries. A position that
        // no entry names keeps its space.
        const int pos = positions[k];
        // The mask depends on the target position, not on k: for table 1 and position 10 it is
        // (370 + 22) % 256 = 136. XOR with the same mask undoes itself.
        const int mask = (pos * 37 + 11 * (index + 1)) % 256;
        text[pos] = QChar(char16_t(codes[k] ^ mask));
    }
    return text;
}

} // namespace

Env::Env(QString name, QString backendBase, QString publicKey, QString siteBase, QString updateBase)
    : m_name(std::move(name))
    , m_backendBase(std::move(backendBase))
    , m_publicKey(std::move(publicKey))
    , m_siteBase(std::move(siteBase))
    , m_updateBase(std::move(updateBase))
{
}

Env Env::fromBuildTables()
{
    const auto &t = envtables::tables();
    // Each index must match its table, as it enters the mask, and the order must match the
    // constructor's parameters.
    return Env(buildText(0, t[0]), buildText(1, t[1]), buildText(2, t[2]), buildText(3, t[3]), buildText(4, t[4]));
}

void Env::useDev()
{
    // The check comes before the slot is touched, so a refused call leaves an earlier selection in
    // place.
    if (!envtables::kIsDevBuild)
        throw StateError(QStringLiteral("This is a production build: it has no development environment."));
    slot() = fromBuildTables();
}

void Env::useProd()
{
    if (envtables::kIsDevBuild)
        throw StateError(QStringLiteral("This is a development build: it has no production environment."));
    slot() = fromBuildTables();
}

bool Env::isSelected()
{
    return slot().has_value();
}

const Env &Env::selected()
{
    if (!slot())
        throw StateError(QStringLiteral("Env not selected: call Env.useDev() or Env.useProd() first."));
    return *slot();
}

QString Env::name()
{
    return selected().m_name;
}

QString Env::backendBase()
{
    return selected().m_backendBase;
}

QString Env::publicKey()
{
    return selected().m_publicKey;
}

QString Env::siteBase()
{
    return selected().m_siteBase;
}

QString Env::updateBase()
{
    return selected().m_updateBase;
}

bool Env::isDevBuild()
{
    return envtables::kIsDevBuild;
}

QString Env::exampleMailDomain()
{
    return QString::fromUtf8(envtables::exampleMailDomain());
}

void Env::selectForTests(const Env &env)
{
    slot() = env;
}

void Env::clearForTests()
{
    slot().reset();
}

} // namespace vorda
