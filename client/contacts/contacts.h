// The client's controls and windows for contacts. UI thread.
#pragma once

#include <memory>

namespace client {

class Core;
class Profile;

/// Lets layouts use the tree view, as the class "ContactTree". After `panelkit::Initialize`.
void RegisterContactControls();

/// Gives the core the services of "client_windows.h". Their windows show what `profile` knows,
/// close when the core goes, and never keep the program running.
void RegisterClientWindows(Core& core, std::shared_ptr<Profile> profile);

}  // namespace client
