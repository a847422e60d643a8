#pragma once

#include <QString>

namespace vorda {

// The system clipboard as the pages copy a link to it.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;
    // Throws when the clipboard did not take the text.
    virtual void copyText(const QString &text) = 0;
};

// The desktop's clipboard. Qt reports no failure of its own, so the text is read back.
class SystemClipboard final : public TextClipboard
{
public:
    void copyText(const QString &text) override;
};

} // namespace vorda
