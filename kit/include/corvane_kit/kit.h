#pragma once
// The window kit: skinned windows composed from XML layouts.
#include "corvane_kit/builder.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"
#include "corvane_kit/notify.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/scrollbar.h"
#include "corvane_kit/window.h"
