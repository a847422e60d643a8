#pragma once

#include "state_error.h"

#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace vorda {

// App-wide services by type. Permanent entries hold started services and are never
// removed; lazy entries (route bindings) are built on first find and can be dropped.
class ServiceRegistry
{
public:
    static ServiceRegistry &app();

    template<typename T> T &registerService(std::shared_ptr<T> service)
    {
        T &ref = *service;
        put(typeid(T), Entry { std::static_pointer_cast<void>(std::move(service)), {}, true }, typeName<T>());
        return ref;
    }

    template<typename T> void registerLazy(std::function<std::shared_ptr<T>()> factory)
    {
        put(typeid(T),
            Entry { nullptr,
                [f = std::move(factory)]() -> std::shared_ptr<void> {
                    return std::static_pointer_cast<void>(f());
                },
                false },
            typeName<T>());
    }

    template<typename T> [[nodiscard]] bool isRegistered() const
    {
        return m_entries.count(typeid(T)) != 0;
    }

    // The service of type T; a state error when none is registered.
    template<typename T> T &find()
    {
        return *static_cast<T *>(resolve(typeid(T), typeName<T>()));
    }

    // The service of type T; when none is registered yet, the one make gives is
    // registered for good first. For services that a view may be the first to need.
    template<typename T, typename Make> T &findOrRegister(Make make)
    {
        if (!isRegistered<T>())
            return registerService<T>(make());
        return find<T>();
    }

    template<typename T> std::shared_ptr<T> findShared()
    {
        resolve(typeid(T), typeName<T>());
        return std::static_pointer_cast<T>(m_entries.at(typeid(T)).instance);
    }

    // Drops a lazy entry (a closed route's binding); permanent ones stay.
    template<typename T> void dropLazy()
    {
        auto it = m_entries.find(typeid(T));
        if (it != m_entries.end() && !it->second.permanent)
            m_entries.erase(it);
    }

    // Drops a lazy entry and hands back its instance (null when it was never built),
    // so that a closing page can keep using it until the page is gone.
    template<typename T> std::shared_ptr<T> takeLazy()
    {
        auto it = m_entries.find(typeid(T));
        if (it == m_entries.end() || it->second.permanent)
            return nullptr;
        auto instance = std::static_pointer_cast<T>(it->second.instance);
        m_entries.erase(it);
        return instance;
    }

    // Lets every service go at the end of the process, before the window and the
    // application that they use are gone.
    void releaseAtExit()
    {
        m_entries.clear();
    }

    // Empties the registry; tests only.
    void clearForTests()
    {
        m_entries.clear();
    }

private:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        bool permanent;
    };

    template<typename T> static QString typeName()
    {
        return QString::fromLatin1(typeid(T).name());
    }

    void put(std::type_index type, Entry entry, const QString &name);
    void *resolve(std::type_index type, const QString &name);

    std::unordered_map<std::type_index, Entry> m_entries;
};

} // namespace vorda
