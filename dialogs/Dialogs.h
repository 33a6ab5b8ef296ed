// The editor's modal dialogs: the entry dialogs for names, fed-back signals,
// local variables and transition labels, the Add New Transition dialog, the
// "Error" box and the save check, with their placement, the checks of what
// the user types and the unsaved-change test.
#pragma once

#include "dialogs/AcceptActions.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/EntryChecks.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/Placement.h"
#include "dialogs/QueryDialogs.h"
#include "dialogs/SaveCheck.h"
#include "dialogs/TransitionDialog.h"
