import QtQuick
import Vorda.Ui

// The signed-in person's avatar in the top bar: their picture from their own profile in
// the mirror, followed as the profile changes, or their initials.
PersonAvatar {
    property ProfilePicture profile: ProfilePicture {}

    size: 32
    picturePath: profile.path
}
