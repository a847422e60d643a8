pragma Singleton
import QtQuick
import Vorda.Ui

// The colour of a tone name that the inspection's texts come with: a status token,
// else the theme's colour of that name.
QtObject {
    function of(tone) {
        const token = Theme.tokens[tone]
        return token !== undefined ? token : Theme[tone]
    }
}
