#pragma once

namespace Vantrel::Controller::HomeScreenTouch {

// A home-screen control took the touch: the flag it raised swallows this one touch event.
bool SwallowedByControl();
// A touch that begins on a control of the home screen or the resume dialog belongs to it
// however long it is held and wherever it ends, even when the control's tap rule drops it.
bool BeganOnControl();
// Touches steer the run while no dialog is open or the home screen is the current one.
bool ReachesTheRun();
// Reports, for the log, which dialog kept a touch from the run.
void LogIgnored();

}  // namespace Vantrel::Controller::HomeScreenTouch
