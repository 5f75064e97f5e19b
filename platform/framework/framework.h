// The whole application framework in one include: application, windows
// and message maps, frame, dialogs and data exchange, controls, command
// bar, menus, drawing objects, resources, strings, time, files and message
// boxes.
#pragma once

#include "platform/framework/afx_message_box.h"
#include "platform/framework/cfile.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/command_bar.h"
#include "platform/framework/control_wrappers.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/framework/cpoint.h"
#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_map.h"
#include "platform/framework/resource_loaders.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"
#include "platform/user/icon.h"
#include "platform/user/shell.h"
