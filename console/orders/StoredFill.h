// What the console's memory of followed fills says of one fill: the order table has it as
// filled (it was handled once, so it is never followed again), has no such fill, or cannot be
// read (then nobody can tell, and the fill is not followed: following it could double it).
#pragma once

enum StoredFill { FILL_STORED, FILL_NOT_STORED, FILL_STORE_UNREADABLE };
