with profile_time
