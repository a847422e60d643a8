#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class QSoundEffect;

namespace vorda {

// Plays short sound assets with little delay. Never fails: a sound that cannot play
// changes nothing.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Loads the sound ahead of its first play.
    virtual void prepare(const QUrl &source) = 0;
    // Plays the sound from its start; one still playing is stopped first, so that a quick
    // second play restarts it.
    virtual void play(const QUrl &source) = 0;
};

// One QSoundEffect per source, made at its first use and kept for the rest of the process.
// Without an audio output it logs "sound: no audio output" once and plays nothing; a
// source that does not load is logged once.
class EffectSoundPlayer final : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    // hasOutput: whether the system has an audio output now (tests replace the question).
    explicit EffectSoundPlayer(std::function<bool()> hasOutput = {}, QObject *parent = nullptr);
    ~EffectSoundPlayer() override;

    void prepare(const QUrl &source) override;
    void play(const QUrl &source) override;

private:
    QSoundEffect *effect(const QUrl &source);
    [[nodiscard]] bool canPlay();

    std::function<bool()> m_hasOutput;
    QHash<QUrl, QSoundEffect *> m_effects;
    bool m_toldNoOutput = false;
};

} // namespace vorda
