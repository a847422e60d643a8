#pragma once

#include <QString>
#include <stdexcept>

namespace vorda {

// Misuse or broken set-up; carries the whole sentence the user or developer reads.
class StateError : public std::logic_error
{
public:
    explicit StateError(const QString &sentence)
        : std::logic_error(sentence.toStdString())
    {
    }
    [[nodiscard]] QString sentence() const
    {
        return QString::fromUtf8(what());
    }
};

} // namespace vorda
