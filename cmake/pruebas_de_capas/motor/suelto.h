// A file outside every folder.
#pragma once
