/*
 * Plays sounds through cached effects. Both prepare and play ask canPlay first and then take the
 * source's effect from one shared cache, so play also works without an earlier prepare.
 */
#include "sound_player.h"

#include "vorda_log.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace vorda {

namespace {

bool systemHasOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace

EffectSoundPlayer::EffectSoundPlayer(std::function<bool()> hasOutput, QObject *parent)
    : QObject(parent)
    , m_hasOutput(hasOutput ? std::move(hasOutput) : std::function<bool()>(&systemHasOutput))
{
}

EffectSoundPlayer::~EffectSoundPlayer() = default;

bool EffectSoundPlayer::canPlay()
{
    // Asked on every call, so an output plugged in later is used without a restart.
    if (m_hasOutput())
        return true;
    if (!m_toldNoOutput) {
        m_toldNoOutput = true;
        vordaLog(QStringLiteral("sound"), QStringLiteral("no audio output"));
    }
    return false;
}

QSoundEffect *EffectSoundPlayer::effect(const QUrl &source)
{
    if (QSoundEffect *made = m_effects.value(source))
        return made;
    auto *made = new QSoundEffect(this);
    // Connected before the source is set, so that an error reported during loading is not missed.
    // The player is the effect's parent and frees it.
    connect(made, &QSoundEffect::statusChanged, this, [made, source] {
        if (made->status() == QSoundEffect::Error)
            vordaLog(QStringLiteral("sound"), source.toString() + QStringLiteral(" did not load"));
    });
    made->setSource(source);
    m_effects.insert(source, made);
    return made;
}

void EffectSoundPlayer::prepare(const QUrl &source)
{
    if (canPlay())
        effect(source);
}

void EffectSoundPlayer::play(const QUrl &source)
{
    if (!canPlay())
        return;
    QSoundEffect *sound = effect(source);
    sound->stop();
    sound->play();
}

} // namespace vorda
