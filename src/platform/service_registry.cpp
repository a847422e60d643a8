/*
 * Backs the header's typed templates with one map keyed by type: put stores entries and resolve
 * builds lazy ones on first request.
 */
#include "service_registry.h"

namespace vorda {

ServiceRegistry &ServiceRegistry::app()
{
    static ServiceRegistry registry;
    return registry;
}

// A permanent entry refuses replacement, while a lazy one is overwritten together with any
// instance it had built.
void ServiceRegistry::put(std::type_index type, Entry entry, const QString &name)
{
    auto it = m_entries.find(type);
    if (it != m_entries.end() && it->second.permanent)
        throw StateError(QStringLiteral("The service %1 is already registered.").arg(name));
    m_entries[type] = std::move(entry);
}

void *ServiceRegistry::resolve(std::type_index type, const QString &name)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw StateError(QStringLiteral("The service %1 is not registered.").arg(name));
    Entry &e = it->second;
    // The built instance is kept, so later calls skip the factory.
    if (!e.instance && e.factory)
        e.instance = e.factory();
    return e.instance.get();
}

} // namespace vorda
