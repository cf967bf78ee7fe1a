// The lowest layer: it has nothing below it to include.
#pragma once
