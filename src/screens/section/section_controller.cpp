/*
 * Loads the section's record, copies it into a form the user edits, and sends the form back on
 * save. Record and form are separate state: a reload updates the record, but refills the form only
 * when asked to. mayChange comes from the record and guards the save, the province chips and the
 * switch; the text setters do not check it, and fillForm uses them as well.
 */
#include "section_controller.h"

#include "screens/data/provinces.h"
#include "screens/data/section_data.h"
#include "store/live_sync_service.h"

#include <QJsonArray>
#include <functional>

namespace vorda {

std::shared_ptr<SectionController> SectionController::create(Services services)
{
    return started(new SectionController(services));
}

SectionController::SectionController(Services services)
    : PageController(QStringLiteral("section"), nullptr, &SectionData::sectionErrorText)
    , m_services(services)
{
}

SectionController::~SectionController() = default;

void SectionController::start()
{
    // A change from elsewhere updates the record, never what the user has typed.
    const auto keepingTheForm = [](SectionController &c) {
        return c.reloadSection(false);
    };
    // The watch is set up before the first load starts, so that a change made during that load can
    // still bring a reload. It is bound to the raw data pointer, so SectionData must outlive the
    // watch.
    watchViews(this, keepingTheForm, std::bind_front(&SectionData::watchSectionTables, m_services.data));
    run(reloadSection(true));
}

QCoro::Task<> SectionController::reloadSection(bool refill)
{
    auto read = stillOpen(m_services.data->loadSection());
    std::optional<QelSection> section = co_await std::move(read);
    // Compared by value, so a reload that brings the same record sends no signal. mayChange and
    // description are announced through this one too.
    if (m_section != section) {
        m_section = std::move(section);
        emit sectionChanged();
    }
    if (refill && m_section)
        fillForm(*m_section);
    // Comes last, so a page waiting for loaded finds the record and the form in place. It also
    // turns true when no record was found, but not when the load throws.
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
}

QCoro::Task<> SectionController::saveSectionForm()
{
    // m_saving is set before the first wait below, so a second tap during a save ends here.
    if (isClosed() || m_saving || !mayChange())
        co_return;
    // Counted without outer blanks: " AB " has 2 characters and is refused, "ABC" passes.
    if (m_name.trimmed().size() < 3) {
        setProblem(shortNameSentence);
        co_return;
    }
    setSaving(true);
    setProblem(std::nullopt);
    try {
        // The form is read once, before the wait, so later typing does not reach this save.
        const QJsonObject settings = settingsMap();
        auto saved = stillOpen(m_services.data->saveSection(settings), savedSentence);
        co_await std::move(saved);
        setNotice(savedSentence);
        // Brings the form in line with the record read back, since the text sent was trimmed and
        // may differ from what was typed.
        auto reload = stillOpen(reloadSection(true));
        co_await std::move(reload);
    } catch (...) {
        setProblemFor(std::current_exception(), connectionSentence);
    }
    // Reached after success and after a caught failure alike. If m_saving stayed true, the check
    // at the top would turn away every later save.
    setSaving(false);
}

void SectionController::save()
{
    run(saveSectionForm());
}

void SectionController::toggleProvince(const QString &key)
{
    if (!mayChange())
        return;
    // Works on a copy, so that setProvinces can compare it with the present list and signal a
    // change. A newly ticked key goes to the end, so the save sends provinces in the order they
    // were ticked.
    QStringList keys = m_provinces;
    if (keys.contains(key))
        keys.removeAll(key);
    else
        keys.append(key);
    setProvinces(std::move(keys));
}

QString SectionController::description() const
{
    return mayChange()
        ? QStringLiteral("How companies see your office in VORDA Registry: beside every licence your inspectors signed, and when they choose an inspector.")
        : QStringLiteral("Only the section's admin changes these.");
}

void SectionController::setName(const QString &text)
{
    setText(m_name, text, &SectionController::nameChanged);
}

void SectionController::setPostal(const QString &text)
{
    setText(m_postal, text, &SectionController::postalChanged);
}

void SectionController::setEmail(const QString &text)
{
    setText(m_email, text, &SectionController::emailChanged);
}

void SectionController::setPhones(const QString &text)
{
    setText(m_phones, text, &SectionController::phonesChanged);
}

void SectionController::setStopSetting(bool on)
{
    // Only the user's path is checked; fillForm calls setStop directly, so the switch shows the
    // record's value even to someone who may not change it.
    if (mayChange())
        setStop(on);
}

QVariantList SectionController::provinceChips() const
{
    QVariantList chips;
    for (const ProvinceOption &option : provinceOptions()) {
        // The chips follow the offered options. A key in m_provinces that is not offered gets no
        // chip, but stays in the list and is sent with a save.
        chips.append(QVariantMap { { QStringLiteral("key"), option.key }, { QStringLiteral("objectKey"), QStringLiteral("section-province-") + option.key },
            { QStringLiteral("label"), option.label }, { QStringLiteral("selected"), m_provinces.contains(option.key) } });
    }
    return chips;
}

QJsonObject SectionController::settingsMap() const
{
    return {
        { QStringLiteral("name"), m_name.trimmed() },
        { QStringLiteral("provinces"), QJsonArray::fromStringList(m_provinces) },
        { QStringLiteral("postal_address"), m_postal.trimmed() },
        { QStringLiteral("email"), m_email.trimmed() },
        { QStringLiteral("phones"), m_phones.trimmed() },
        { QStringLiteral("stop_when_not_in_order"), m_stopSetting },
    };
}

void SectionController::fillForm(const QelSection &section)
{
    setName(section.name);
    setPostal(section.postalAddress.value_or(QString()));
    setEmail(section.email.value_or(QString()));
    setPhones(section.phones.value_or(QString()));
    QStringList keys;
    // Duplicates are dropped and the first one keeps its place: a, b, a becomes a, b. A record
    // without provinces clears the list.
    for (const QString &key : section.provinces.value_or(QStringList())) {
        if (!keys.contains(key))
            keys.append(key);
    }
    setProvinces(std::move(keys));
    setStop(section.stopWhenNotInOrder);
}

// The value is stored before the signal goes out, so a view that reads the property on that signal
// gets the new text.
void SectionController::setText(QString &field, const QString &text, void (SectionController::*changed)())
{
    if (assign(field, text))
        emit(this->*changed)();
}

void SectionController::setProvinces(QStringList keys)
{
    if (assign(m_provinces, std::move(keys)))
        emit provincesChanged();
}

void SectionController::setStop(bool on)
{
    if (assign(m_stopSetting, on))
        emit stopSettingChanged();
}

void SectionController::setSaving(bool on)
{
    if (assign(m_saving, on))
        emit savingChanged();
}

} // namespace vorda
