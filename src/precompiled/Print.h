#pragma once

#include "precompiled/Widgets.h"

#include <QPainter>
#include <QPrinter>
