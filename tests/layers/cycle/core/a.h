#pragma once
#include "stock/b.h"
