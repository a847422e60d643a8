#pragma once

#include <QJSEngine>

namespace vorda {

// A registered service handed to QML as a singleton: the engine uses it and never
// deletes it (the registry holds it).
template<typename T> T *handToQml(T &service, QJSEngine *js)
{
    js->setObjectOwnership(&service, QJSEngine::CppOwnership);
    return &service;
}

} // namespace vorda
