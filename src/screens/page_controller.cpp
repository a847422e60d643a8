#include "page_controller.h"

#include "backend/backend_errors.h"
#include "data/section_data.h"

namespace vorda {

void PageController::setProblemFor(const std::exception_ptr &failure, const QString &connectionSentence)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal &refusal) {
        setProblem(SectionData::sectionErrorText(refusal));
    } catch (...) {
        setProblem(connectionSentence);
    }
}

} // namespace vorda
